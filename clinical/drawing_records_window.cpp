/*
 * Shows the current case's drawings and carries out the user's changes to them. The grid mirrors
 * `drawings_` row by row, so the current row is the index of the selected drawing, and
 * currentChanged fills the fields and the picture from it. Adding, saving and deleting go through
 * the database functions and, on success, end in reload, which reads the list again and selects by
 * id. Buttons are disabled for a read-only user, and the database functions check this once more.
 */
#include "clinical/drawing_records_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTableWidget>

#include "clinical/drawing_templates.h"
#include "clinical/drawing_templates_dialog.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

TfKresby::TfKresby(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    // Created here and not in the form; the scroll area takes ownership of it in setWidget.
    DBImage1 = new QLabel;
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.ScrollBox->setWidget(DBImage1);
    // The label fills the area for a small drawing, while a larger one keeps its size and can be
    // scrolled.
    ui.ScrollBox->setWidgetResizable(true);
    ui.DBGrid1->setColumnCount(2);
    ui.DBGrid1->setHorizontalHeaderLabels({tr("Datum"), tr("Nazev")});
    ui.DBGrid1->setColumnWidth(0, 120);
    ui.DBGrid1->setColumnWidth(1, 129);
    ui.DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are for selecting only; corrections are typed into the fields beside the grid and
    // stored by OkBtnClick.
    ui.DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.DBGrid1->verticalHeader()->hide();
    AttachDateTimeEdits(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, ui.cas, ui.SpinButton2Up,
                        ui.SpinButton2Down, session.clock, session.ui);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfKresby::NbtnClick);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfKresby::ObtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfKresby::ZbtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfKresby::OkBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfKresby::TiskBtnClick);
    connect(ui.Tisk1Btn, &QPushButton::clicked, this, &TfKresby::Tisk1Btnclick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfKresby::HelpBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.DBGrid1, &QTableWidget::currentCellChanged, this, &TfKresby::currentChanged);
}

void TfKresby::run(Session& session, QWidget* parent) {
    TfKresby form(session, parent);
    form.FormShow();
    session.ui.runModal(form);
}

void TfKresby::FormShow() {
    // 0 stands for no particular drawing, so the first row is selected.
    reload(0);
    ui.DBGrid1->setFocus();
}

std::optional<CaseDrawing> TfKresby::current() const {
    const int row = ui.DBGrid1->currentRow();
    // Without a selected row the grid reports -1. The drawing is handed out as a copy, so it stays
    // usable after reload has replaced the list.
    if (row < 0 || row >= drawings_.size())
        return std::nullopt;
    return drawings_.at(row);
}

void TfKresby::reload(int selectId) {
    // A failed read is shown like a case without drawings.
    drawings_ = ReadCaseDrawings(session_, session_.CurrentCase.Id).value_or(QList<CaseDrawing>());
    {
        // Filling the grid and moving its current cell would call currentChanged on a half-filled
        // table. The signals stay blocked for this block, and the direct call at the end refreshes
        // the fields once.
        const QSignalBlocker blocker(ui.DBGrid1);
        ui.DBGrid1->setRowCount(int(drawings_.size()));
        // An empty list leaves no current cell. Otherwise the first row holds unless an id
        // matches, as when the wanted drawing has since been deleted.
        int select = drawings_.isEmpty() ? -1 : 0;
        for (int r = 0; r < drawings_.size(); ++r) {
            const CaseDrawing& d = drawings_.at(r);
            ui.DBGrid1->setItem(r, 0,
                                new QTableWidgetItem(d.at.toString(QStringLiteral("dd.MM.yyyy hh:mm"))));
            ui.DBGrid1->setItem(r, 1, new QTableWidgetItem(d.title));
            if (d.id == selectId)
                select = r;
        }
        ui.DBGrid1->setCurrentCell(select, 0);
    }
    const bool any = !drawings_.isEmpty();
    const bool write = !session_.ReadOnlyUser;
    ui.Panel1->setEnabled(any);
    ui.OkBtn->setEnabled(any && write);
    ui.Obtn->setEnabled(any && write);
    ui.Nbtn->setEnabled(write);
    // Needed even when the row number is unchanged: the row may now hold another drawing, and the
    // grid's signal was blocked.
    currentChanged();
}

void TfKresby::currentChanged() {
    const auto drawing = current();
    const bool write = !session_.ReadOnlyUser;
    ui.Zbtn->setEnabled(drawing && write);
    ui.TiskBtn->setEnabled(drawing.has_value());
    ui.Tisk1Btn->setEnabled(drawing.has_value());
    // Clears the fields too, so nothing of a deleted drawing stays on screen.
    if (!drawing) {
        ui.Datum->clear();
        ui.cas->clear();
        ui.Edit1->clear();
        DBImage1->clear();
        return;
    }
    ui.Datum->setText(drawing->at.toString(QStringLiteral("dd.MM.yyyy")));
    ui.cas->setText(drawing->at.toString(QStringLiteral("hh:mm")));
    ui.Edit1->setText(drawing->title);
    if (const auto image = DrawingImageFromBlob(drawing->picture))
        DBImage1->setPixmap(QPixmap::fromImage(*image));
    else
        DBImage1->setText(tr("kresbu nelze zobrazit"));
}

void TfKresby::NbtnClick() {
    if (session_.ReadOnlyUser)
        return;
    // Returns after the user has dealt with the template in the catalogue. The work file is read
    // only then, since the paint program has to save into it first.
    const auto pick = TfCisKreseb::pick(session_, this);
    if (!pick)
        return;
    const auto picture = ReadDrawingWorkFile(session_);
    if (!picture)
        return;
    // Selected by id, because the drawing's place in the list depends on its date. If the insert
    // fails, the list stays as it was.
    if (const auto id = InsertDrawing(session_, *pick, *picture))
        reload(*id);
    ui.DBGrid1->setFocus();
}

void TfKresby::ObtnClick() {
    // Changes no state: the fields can be edited already, and this button only explains how to
    // save.
    session_.ui.message(Severity::Information,
                        tr("Opravte pole Datum a název kresby a potvrďte tlačítkem Uložit."));
}

void TfKresby::OkBtnClick() {
    const auto drawing = current();
    if (!drawing)
        return;
    // On a refused date or a failed statement there is no reload, so what the user typed stays in
    // the fields to be corrected.
    if (UpdateDrawing(session_, drawing->id, MaskedEditText(ui.Datum), MaskedEditText(ui.cas),
                      ui.Edit1->text()))
        reload(drawing->id);
}

void TfKresby::ZbtnClick() {
    const auto drawing = current();
    if (!drawing || session_.ReadOnlyUser)
        return;
    if (session_.ui.ask(tr("Chcete opravdu smazat vybranou kresbu?"), {Answer::Yes, Answer::No},
                        Severity::Information) != Answer::Yes)
        return;
    // The next drawing stays current; after the last one, the first.
    const int row = ui.DBGrid1->currentRow();
    // The id is taken before the delete, while `drawings_` still matches the grid. With three
    // rows, deleting row 1 remembers the id of row 2, and deleting row 2 gives 0.
    const int next = row + 1 < drawings_.size() ? drawings_.at(row + 1).id : 0;
    if (DeleteDrawing(session_, drawing->id))
        reload(next);
    ui.DBGrid1->setFocus();
}

void TfKresby::preview(bool sideBySide) {
    TPrevForm preview(session_, this);
    TfrepKresby1 reportA(session_);
    TfrepKresby reportB(session_);
    // The casts give both branches the common base type, without which the conditional would not
    // compile. Creating the reports reads nothing; the database is asked when build runs.
    preview.setReport(sideBySide ? static_cast<ReportForm*>(&reportB) : static_cast<ReportForm*>(&reportA),
                      false);
    session_.ui.runModal(preview);
    ui.DBGrid1->setFocus();
}

void TfKresby::TiskBtnClick() {
    preview(false);
}

void TfKresby::Tisk1Btnclick() {
    preview(true);
}

void TfKresby::HelpBtnClick() {
    ShowHelp(session_, 59);
}

}  // namespace karmo
