/*
 * Runs the modal list of one patient's X-ray records. The caller sets PatientId and CaseId and
 * then calls run(), whose FormShow() resets the search and the result flag and reads the rows. A
 * saved or deleted record leads to openList(), which refills the model, picks a row and lets
 * showCurrent() copy it to the fields beside the grid. Keys from the grid and from the dialog meet
 * in handleKey(), which starts the same handlers as the buttons or edits locate_, the search text
 * shared with the selection handler in the constructor.
 */
#include "clinical/xray_book_window.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "casecard/api.h"
#include "clinical/xray_book.h"
#include "clinical/xray_book_report.h"
#include "clinical/xray_record_dialog.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

constexpr int kXrayBookHelp = 16;

// The grid, the detail field and the date search share this text, so a search compares with
// exactly what the user sees. A null date gives an empty text.
QString xrayDayText(const QSqlRecord& r) {
    return r.value(QStringLiteral("datum")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

GridColumn xrayBookColumn(const char* field, const QString& title, int width) {
    return {.field = QString::fromLatin1(field), .title = title, .width = width};
}

}  // namespace

TfSkiagrafy::TfSkiagrafy(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    setEnterKey(EnterKey::Ignored);
    model_ = new RowsModel(
        [] {
            QList<GridColumn> columns = {
                {.field = QStringLiteral("datum"), .title = tr("Datum"), .width = 75, .text = xrayDayText},
                xrayBookColumn("id", tr("Číslo"), 60),
                xrayBookColumn("krajina", tr("Krajina"), 120),
                xrayBookColumn("dg", tr("Diagnóza"), 120),
                xrayBookColumn("pocet", tr("Počet"), 40),
                xrayBookColumn("druhRTG", tr("Druh RTG"), 100),
                xrayBookColumn("rozmer", tr("Rozměr sn."), 70),
                xrayBookColumn("clona", tr("Clona"), 60),
                xrayBookColumn("kv", QStringLiteral("KV"), 50),
                xrayBookColumn("mas", tr("mAs"), 50),
                xrayBookColumn("ma", tr("mA"), 50),
                xrayBookColumn("ohnisko", tr("Ohnisko"), 50),
                xrayBookColumn("folie", tr("Folie"), 60),
                xrayBookColumn("jmeno", tr("Snímkoval"), 100)};
            return columns;
        },
        this);
    // Must stay ahead of the selectionModel() connection below: a Qt view gets a new selection
    // model when a model is set on it, and a connection to the earlier one would stay silent.
    ShowRows(ui.DBGrid1, model_);
    ui.DBGrid1->installEventFilter(this);
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        showCurrent();
        // A row the search text no longer fits ends the search.
        const auto r = currentRecord();
        // With "12." typed and 12.03.2020 selected, moving by hand to 15.03.2020 clears the
        // search. An empty locate_ is a prefix of any text, so nothing happens then; locating_
        // exempts the moves made by locatePrefix().
        if (!locating_ && r && !UpperCaseCzech(xrayDayText(*r)).startsWith(UpperCaseCzech(locate_))) {
            locate_.clear();
            ui.LocateT->clear();
        }
    });
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, &TfSkiagrafy::OBtnClick);
    connect(ui.NBtn, &QPushButton::clicked, this, &TfSkiagrafy::NBtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfSkiagrafy::OBtnClick);
    connect(ui.XBtn, &QPushButton::clicked, this, &TfSkiagrafy::XBtnClick);
    connect(ui.PrenestBtn, &QPushButton::clicked, this, &TfSkiagrafy::PrenestBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfSkiagrafy::TiskBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfSkiagrafy::HelpBtnClick);
}

bool TfSkiagrafy::mayWrite() const {
    return !session_.ReadOnlyUser;
}

int TfSkiagrafy::count() const {
    return model_->rowCount();
}

// An invalid index has row -1, so an empty list or a lost selection gives nullopt; handlers must
// test for it before they read a field.
std::optional<QSqlRecord> TfSkiagrafy::currentRecord() const {
    const int row = ui.DBGrid1->currentIndex().row();
    if (row < 0 || row >= count())
        return std::nullopt;
    return model_->row(row);
}

void TfSkiagrafy::FormShow() {
    FindingsTransferred = false;
    locate_.clear();
    ui.LocateT->clear();
    ui.NBtn->setEnabled(mayWrite());
    ui.OBtn->setEnabled(mayWrite());
    ui.XBtn->setEnabled(mayWrite());
    // Findings are transferred for one listed case; with CaseId 0 (all cases) the button stays
    // off.
    ui.PrenestBtn->setEnabled(CaseId > 0);
    openList();
    ui.DBGrid1->setFocus();
}

bool TfSkiagrafy::run() {
    FormShow();
    session_.ui.runModal(*this);
    return FindingsTransferred;
}

void TfSkiagrafy::openList(std::optional<qint64> number, int row) {
    const auto rows = ReadPatientXrays(session_, PatientId, CaseId);
    // A failed read empties the list just as a patient without records does; only the status text
    // tells them apart.
    model_->setRows(rows.value_or(Rows()));
    ui.StatusBar1->setText(rows ? tr(" Počet záznamů: ") + QString::number(count())
                                : QStringLiteral("  ") + tr("0 záznamů"));
    if (count() == 0) {
        showCurrent();
        return;
    }
    // Keeps the selection near a deleted row: after row 4 of five is deleted, four remain and
    // qMin(4, 3) picks row 3, the new last one. A `number` that is not found leaves this choice in
    // place.
    int select = qMin(row, count() - 1);
    if (number) {
        for (int r = 0; r < count(); ++r) {
            if (model_->row(r).value(QStringLiteral("id")).toLongLong() == *number)
                select = r;
        }
    }
    ui.DBGrid1->selectRow(select);
    // Called directly because currentRowChanged fires only when the current row changes, while a
    // reload can put another record at the same row.
    showCurrent();
}

void TfSkiagrafy::showCurrent() {
    // With no selection the record has no fields; value() then returns an invalid QVariant whose
    // text is empty, so the labels below are cleared.
    const QSqlRecord r = currentRecord().value_or(QSqlRecord());
    const auto v = [&r](const char* field) { return r.value(QString::fromLatin1(field)).toString(); };
    ui.LDatum->setText(r.isEmpty() ? QString() : xrayDayText(r));
    ui.LCislo->setText(v("id"));
    ui.LKrajina->setText(v("krajina"));
    ui.LDg->setText(v("dg"));
    ui.LProvedl->setText(v("jmeno"));
    ui.LRozmer->setText(v("rozmer"));
    ui.LPritomni->setText(v("pritomni"));
    ui.LStudie->setText(v("studie"));
    ui.MemoNalez->setPlainText(RecordForEditor(v("nalez")));
}

void TfSkiagrafy::NBtnClick() {
    if (!mayWrite())
        return;
    TfSkiagraf record(context_, this);
    record.IsNew = true;
    record.WithoutCase = false;
    record.OfferTransfer = false;
    // The value returned is the saved record's number, which openList() selects; without one the
    // list is left as it was.
    if (const auto saved = record.run())
        openList(*saved);
    ui.DBGrid1->setFocus();
}

void TfSkiagrafy::OBtnClick() {
    const auto r = currentRecord();
    // Enter and a double click arrive here even when the button is disabled, so the right to write
    // is checked again.
    if (!mayWrite() || !r)
        return;
    TfSkiagraf record(context_, this);
    record.IsNew = false;
    record.WithoutCase = false;
    record.OfferTransfer = false;
    record.DialogId = r->value(QStringLiteral("id")).toLongLong();
    if (const auto saved = record.run())
        openList(*saved);
    ui.DBGrid1->setFocus();
}

void TfSkiagrafy::XBtnClick() {
    const auto r = currentRecord();
    if (!mayWrite() || !r)
        return;
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam z knihy RTG?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return;
    // Remembered before the reload replaces the rows, so that the record which moves up into this
    // place becomes current.
    const int row = ui.DBGrid1->currentIndex().row();
    if (!DeleteXrayEntry(session_, r->value(QStringLiteral("id")).toLongLong()))
        return;
    openList(std::nullopt, row);
    // The offer makes sense only where the numbering setting can be opened.
    if (context_.main.mayRunCommand(QStringLiteral("CisloRTG")) &&
        session_.ui.ask(tr("Přejete si nyní opravit nastavení číslování rtg snímků?"),
                        {Answer::Yes, Answer::No}) == Answer::Yes)
        context_.main.runCommand(QStringLiteral("CisloRTG"));
    ui.DBGrid1->setFocus();
}

void TfSkiagrafy::PrenestBtnClick() {
    const auto r = currentRecord();
    if (CaseId <= 0 || !r)
        return;
    const QDate day = r->value(QStringLiteral("datum")).toDate();
    // Takes the day, not the record's number: the selected row only chooses the date. The flag
    // that run() returns is set after success alone.
    if (!TransferXrayFindings(session_, PatientId, CaseId, day, session_.CurrentVisitId))
        return;
    FindingsTransferred = true;
    session_.ui.message(Severity::Information, tr("Nálezy z ") + day.toString(QStringLiteral("dd.MM.yyyy")) +
                                                   tr(" byly přeneseny do karty pacienta."));
}

void TfSkiagrafy::TiskBtnClick() {
    // The report receives just the session, so neither CaseId nor the selected row narrows what is
    // printed.
    TfrepRTGpac report(session_);
    PreviewReport(session_, report);
}

void TfSkiagrafy::HelpBtnClick() {
    ShowHelp(session_, kXrayBookHelp);
}

// Selects the first row whose date starts with the typed text. Without a match both the selection
// and the text stay; an empty text, as after the last Backspace, matches row 0.
void TfSkiagrafy::locatePrefix() {
    const QScopedValueRollback locating(locating_, true);
    const QString prefix = UpperCaseCzech(locate_);
    for (int r = 0; r < count(); ++r) {
        if (UpperCaseCzech(xrayDayText(model_->row(r))).startsWith(prefix)) {
            ui.DBGrid1->selectRow(r);
            return;
        }
    }
}

// Returns true when the key is used up. Arrow keys carry no printable text and Ctrl or Alt
// combinations are refused, so these return false and go on to the grid or dialog.
bool TfSkiagrafy::handleKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OBtnClick();
            return true;
        case Qt::Key_Delete:
            XBtnClick();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Backspace:
            locate_.chop(1);
            break;
        default: {
            const QString typed = event->text();
            if (typed.isEmpty() || !typed.at(0).isPrint() ||
                (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            locate_ += typed;
        }
    }
    ui.LocateT->setText(locate_);
    locatePrefix();
    return true;
}

void TfSkiagrafy::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event))
        UiFormDialog::keyPressEvent(event);
}

// Sees the grid's keys before the table does; otherwise the table could take Enter or typed
// letters for itself. The event type is tested before the cast, because only then is the event
// known to be a QKeyEvent.
bool TfSkiagrafy::eventFilter(QObject* object, QEvent* event) {
    if (object == ui.DBGrid1 && event->type() == QEvent::KeyPress &&
        handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return UiFormDialog::eventFilter(object, event);
}

}  // namespace karmo
