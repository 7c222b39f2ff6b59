/*
 * Shows the kennels in a table and sends each change through TfKotec or DeleteKennel, then reads
 * the whole list again from the database. kennels_ and the grid's rows keep the same order, so the
 * current row number is also the index into kennels_; reload fills both together. PickMode must be
 * set before FormShow. In pick mode the chosen number is left in picked_ for the caller to read
 * after the dialog has closed.
 */
#include "booking/kennel_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <QTableWidget>

#include "booking/boarding_help.h"
#include "booking/kennel_dialog.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"

namespace karmo {

TfKotce::TfKotce(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    setEnterKey(EnterKey::Ignored);
    connect(ui.NBtn, &QPushButton::clicked, this, &TfKotce::NBtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfKotce::OBtnClick);
    connect(ui.XBtn, &QPushButton::clicked, this, &TfKotce::XBtnClick);
    connect(ui.SchemaBtn, &QPushButton::clicked, this, &TfKotce::SchemaBtnClick);
    connect(ui.VybratBtn, &QPushButton::clicked, this, &TfKotce::VybratBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfKotce::HelpBtnClick);
    connect(ui.Grid, &QTableWidget::cellDoubleClicked, this, [this] { activate(); });
    // Lets eventFilter see Enter on the grid before the table handles it.
    ui.Grid->installEventFilter(this);
    ui.Grid->verticalHeader()->hide();
}

void TfKotce::FormShow() {
    picked_.reset();
    ui.VybratBtn->setVisible(PickMode);
    reload(0);
    ui.Grid->setFocus();
}

void TfKotce::reload(int id, int row) {
    // A failed read leaves the list empty (reported).
    kennels_ = ReadKennelRows(context_.session.db).value_or(QList<KennelRow>());
    ui.Grid->setRowCount(int(kennels_.size()));
    for (int r = 0; r < kennels_.size(); ++r) {
        const KennelRow& k = kennels_[r];
        const QString texts[] = {k.number, k.category, QString::number(k.places), k.note};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setBackground(NoteColour(k.colour));
            item->setForeground(Qt::black);
            if (c == 1)
                item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes the one the cell held before, so
            // repeated reloads do not pile up items.
            ui.Grid->setItem(r, c, item);
        }
        // Replaces the row passed in, so a kennel found by its id wins over it. Id 0 marks an
        // unsaved kennel and matches no stored one: reload(0, 3) keeps row 3.
        if (k.id == id)
            row = r;
    }
    ui.StatusBar->setText(tr(" Počet záznamů: ") + QString::number(kennels_.size()));
    // After the last of five kennels (row 4) is deleted, four remain and min(4, 3) selects row 3,
    // the new last one.
    if (!kennels_.isEmpty())
        ui.Grid->setCurrentCell(std::min(row, int(kennels_.size()) - 1), 0);
    const bool any = !kennels_.isEmpty();
    ui.OBtn->setEnabled(any);
    ui.XBtn->setEnabled(any);
    ui.VybratBtn->setEnabled(any);
}

// The pointer leads into kennels_, so it must not be used after reload, which replaces that list.
// It is null when the grid has no current row.
const KennelRow* TfKotce::current() const {
    const int r = ui.Grid->currentRow();
    return r >= 0 && r < kennels_.size() ? &kennels_[r] : nullptr;
}

void TfKotce::activate() {
    if (PickMode)
        VybratBtnClick();
    else
        OBtnClick();
}

void TfKotce::NBtnClick() {
    // The empty row has id 0, which TfKotec takes as a new kennel. The list is sorted by number,
    // so the new kennel may land on any row; reload finds it by the returned id.
    if (const auto id = TfKotec::run(context_, this, {}))
        reload(*id);
    ui.Grid->setFocus();
}

void TfKotce::OBtnClick() {
    const KennelRow* k = current();
    if (!k)
        return;
    if (const auto id = TfKotec::run(context_, this, *k))
        reload(*id);
    ui.Grid->setFocus();
}

void TfKotce::XBtnClick() {
    const KennelRow* k = current();
    if (!k)
        return;
    Session& s = context_.session;
    // Asked before the confirmation, so that a kennel in use is refused without the question.
    // DeleteKennel checks again, as a reservation may be added while the question is open.
    const auto used = KennelInUse(s.db, k->number);
    if (!used)
        return;
    if (*used) {
        s.ui.message(Severity::Information, KennelReferencedText());
        return;
    }
    if (s.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}, Severity::Information) !=
        Answer::Yes)
        return;
    // Remembered so that the selection lands on the kennel that moves up into the deleted one's
    // place.
    const int row = ui.Grid->currentRow();
    const auto deleted = DeleteKennel(s.db, k->id);
    if (deleted == KennelDelete::Referenced)
        s.ui.message(Severity::Information, KennelReferencedText());
    // Runs after a refused or failed delete too, so the list shows what the table holds now.
    reload(0, row);
    ui.Grid->setFocus();
}

void TfKotce::SchemaBtnClick() {
    ShowKennelPicture(context_.session);
    ui.Grid->setFocus();
}

void TfKotce::VybratBtnClick() {
    const KennelRow* k = current();
    if (!k)
        return;
    if (PickMode)
        picked_ = k->number;
    accept();
}

void TfKotce::HelpBtnClick() {
    ShowHelp(context_.session, kKennelListHelp);
    ui.Grid->setFocus();
}

bool TfKotce::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!kennels_.isEmpty())
                activate();
            // Enter ends here even when the list is empty, so neither the table nor the dialog
            // acts on it.
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

}  // namespace karmo
