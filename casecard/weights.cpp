/*
 * Reads, adds, corrects and deletes a patient's weighings, and drives the windows that list and
 * edit them. TfVahy loads the weighings of the session's current patient into rows_ and shows them
 * in a grid whose row numbers match the list's indexes. Its buttons open TfVaha for a new or an
 * existing weighing, and TfVaha calls AddWeighing or CorrectWeighing when OK is clicked. After a
 * successful change TfVahy reads the list again, so the grid shows what was stored and not what
 * was typed.
 */
#include "casecard/weights.h"

#include <QHeaderView>

#include "casecard/case_card_reads.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"

namespace karmo {

// A failed statement gives nullopt, while a patient without weighings gives an empty list; reload
// relies on the difference for its status text.
std::optional<QList<Weighing>> ReadWeighings(Session& session, int patientId) {
    const auto rows = session.db.select(Sql(casecard::kWeighingsSql).bind("pacient", patientId));
    if (!rows)
        return std::nullopt;
    QList<Weighing> list;
    for (const Row& row : *rows)
        list.append({row.value("id").toInt(), row.value("datum").toDateTime(), row.value("vaha").toDouble()});
    return list;
}

std::optional<int> AddWeighing(Session& session, int patientId, const QDateTime& at, double weight) {
    const auto id = session.db.insertReturningId(
        Sql("INSERT INTO vazeni (pacient, datum, vaha) VALUES (:pacient, :datum, :vaha) RETURNING id")
            .bind("pacient", patientId)
            .bind("datum", at)
            .bind("vaha", weight));
    if (!id)
        return std::nullopt;
    return int(*id);
}

bool CorrectWeighing(Session& session, int id, double weight) {
    const auto changed = session.db.execute(
        Sql("UPDATE vazeni SET vaha = :vaha WHERE id = :id").bind("vaha", weight).bind("id", id));
    if (!changed)
        return false;
    // The statement succeeded but no row has this id, for example because the weighing was deleted
    // elsewhere while it was being edited. Returning false keeps TfVaha open.
    if (*changed == 0) {
        session.ui.message(Severity::Warning, karmo::tr("Vážení již neexistuje."));
        return false;
    }
    return true;
}

// Deleting a weighing that no longer exists counts as success, since the number of rows is not
// looked at; the caller then reloads the list.
bool DeleteWeighing(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM vazeni WHERE id = :id").bind("id", id)).has_value();
}

TfVaha::TfVaha(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ConfigureDateEdit(ui.Datum);
    AttachDateSteps(ui.Datum, ui.SpinUp, ui.SpinDown, session_.clock);
    ui.VahaEdit->setDecimals(2);
    connect(ui.CalendarBtn, &QPushButton::clicked, this, [this] {
        session_.CalendarCaller.clear();
        TfKalendar calendar(session_, this);
        const QString day = calendar.run();
        if (!day.isEmpty())
            ui.Datum->setText(day);
    });
    connect(ui.OKButton, &QPushButton::clicked, this, &TfVaha::okClicked);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfVaha::setWeighing(const Weighing& weighing) {
    WeighingId = weighing.id;
    ui.Datum->setText(weighing.at.toString(QStringLiteral("dd.MM.yyyy")));
    ui.VahaEdit->setValue(weighing.weight);
}

void TfVaha::FormShow() {
    saved = false;
    if (IsNew) {
        ui.Datum->setText(session_.clock.today().toString(QStringLiteral("dd.MM.yyyy")));
        ui.Datum->setFocus();
        ui.Datum->setSelection(0, 1);
    } else {
        ui.VahaEdit->setFocus();
    }
    // Only the weight of a weighing can be corrected.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Datum, ui.SpinUp, ui.SpinDown, ui.CalendarBtn})
        w->setEnabled(IsNew);
}

// The date is checked only for a new weighing, because a correction never writes it. Each failing
// path returns before saved is set.
void TfVaha::okClicked() {
    const double weight = ui.VahaEdit->value();
    if (IsNew) {
        const QString text = MaskedEditText(ui.Datum);
        if (!ValidateDateText(session_.ui, text)) {
            ui.Datum->setFocus();
            return;
        }
        if (!AddWeighing(session_, PatientId, QDateTime(DateFromText(text), QTime(0, 0)), weight))
            return;
    } else if (!CorrectWeighing(session_, WeighingId, weight)) {
        return;
    }
    saved = true;
    accept();
}

TfVahy::TfVahy(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ui.DBGrid1->setColumnCount(2);
    ui.DBGrid1->setHorizontalHeaderLabels({tr("Datum"), tr("Hmotnost (Kg)")});
    ui.DBGrid1->verticalHeader()->hide();
    ui.DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(ui.NBtn, &QPushButton::clicked, this, &TfVahy::newClicked);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfVahy::correctClicked);
    connect(ui.DBGrid1, &QTableWidget::cellDoubleClicked, this, &TfVahy::correctClicked);
    connect(ui.XBtn, &QPushButton::clicked, this, &TfVahy::deleteClicked);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfVahy::FormShow() {
    reload(0);
    ui.DBGrid1->setFocus();
}

// Refills the grid and makes the row with the id selectId current. Callers without a row to return
// to pass 0; when no row matches, the first one becomes current, and an empty list gets no current
// cell.
void TfVahy::reload(int selectId) {
    const auto read = ReadWeighings(session_, session_.CurrentPatient.Id);
    rows_ = read.value_or(QList<Weighing>());
    ui.DBGrid1->setRowCount(int(rows_.size()));
    int current = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        ui.DBGrid1->setItem(r, 0, new QTableWidgetItem(rows_[r].at.toString(QStringLiteral("dd.MM.yyyy"))));
        ui.DBGrid1->setItem(r, 1, new QTableWidgetItem(FormatTwoDecimals(rows_[r].weight)));
        if (rows_[r].id == selectId)
            current = r;
    }
    if (current >= 0)
        ui.DBGrid1->setCurrentCell(current, 0);
    // The grid is empty both after a failed read and for a patient without weighings. The status
    // line tells them apart: a count of 0 for the empty list, the fixed text for the failure.
    ui.StatusBar->setText(read ? tr(" Počet záznamů: ") + QString::number(rows_.size())
                               : QStringLiteral("  ") + tr("0 záznamů"));
}

// The pointer leads into rows_ and holds until the next reload replaces the list. It is null when
// the grid has no current row.
const Weighing* TfVahy::selected() const {
    const int row = ui.DBGrid1->currentRow();
    return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

void TfVahy::newClicked() {
    TfVaha dialog(session_, this);
    dialog.IsNew = true;
    dialog.PatientId = session_.CurrentPatient.Id;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    if (dialog.saved)
        reload(0);
    ui.DBGrid1->setFocus();
}

void TfVahy::correctClicked() {
    const Weighing* w = selected();
    if (!w)
        return;
    TfVaha dialog(session_, this);
    dialog.IsNew = false;
    dialog.PatientId = session_.CurrentPatient.Id;
    dialog.setWeighing(*w);
    dialog.FormShow();
    // Copied before the modal run, so that choosing the row again afterwards does not depend on w,
    // which points into rows_.
    const int id = w->id;
    session_.ui.runModal(dialog);
    if (dialog.saved)
        reload(id);
}

void TfVahy::deleteClicked() {
    const Weighing* w = selected();
    if (!w)
        return;
    if (session_.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (DeleteWeighing(session_, w->id))
        reload(0);
}

}  // namespace karmo
