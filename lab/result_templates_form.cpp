/*
 * Lets the user edit template texts in a memo beside the list of names, without a save button.
 * Moving to another row, leaving the memo, pressing "N" or "X" and closing the window all go
 * through savePendingText, which writes only a modified text. shownTyp_ ties the memo to its
 * template: it, and not the grid's current row, decides where the text is written. reopen reads
 * the list again and rowChanged loads the memo. FormShow has to run before the window is used, as
 * it fills the list and sets shown_.
 */
#include "lab/result_templates_form.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "lab/text_records.h"

namespace karmo {

namespace {

constexpr int kResultTemplatesHelp = 35;

}  // namespace

TfLabSablony::TfLabSablony(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Enter belongs to the template text.
    setEnterKey(EnterKey::Ignored);
    setFixedSize(sizeHint().expandedTo(minimumSize()));
    model_ = new QStandardItemModel(0, 1, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Typ vyšetření")});
    ui.DBGrid1->setModel(model_);
    ui.DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfLabSablony::rowChanged);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfLabSablony::NbtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfLabSablony::ZbtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfLabSablony::HelpBtnClick);
    // reject ends in done, so this button also saves a changed text and does not discard it.
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui.Sablona->installEventFilter(this);
}

void TfLabSablony::FormShow() {
    shown_ = true;
    // Without the code-list right the templates are only read.
    ui.Sablona->setReadOnly(!MayMaintainResultTemplates(session_));
    reopen(QString());
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

int TfLabSablony::currentRow() const {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QString TfLabSablony::currentTyp() const {
    const int row = currentRow();
    return row >= 0 && row < templates_.size() ? templates_[row].typ : QString();
}

void TfLabSablony::reopen(const QString& typ) {
    const auto templates = ReadResultTemplates(session_);
    if (!templates)
        return;  // reported; the list stays as it was
    {
        // Removing and adding rows moves the current index. With signals on, rowChanged would run
        // halfway through, while templates_ and the model do not match.
        const QSignalBlocker blocker(ui.DBGrid1->selectionModel());
        templates_ = *templates;
        model_->removeRows(0, model_->rowCount());
        int target = templates_.isEmpty() ? -1 : 0;
        for (int i = 0; i < templates_.size(); ++i) {
            model_->appendRow(new QStandardItem(templates_[i].typ));
            if (templates_[i].typ == typ)
                target = i;
        }
        if (target >= 0) {
            const QModelIndex index = model_->index(target, 0);
            ui.DBGrid1->setCurrentIndex(index);
            ui.DBGrid1->scrollTo(index);
        }
    }
    // With no name set, the savePendingText inside rowChanged returns at once, so the memo's old
    // text is not written to a template while the new one is loaded.
    shownTyp_.clear();
    rowChanged();
}

void TfLabSablony::rowChanged() {
    // This must come first: it needs the old shownTyp_ and the old memo text, and both are
    // replaced below. The grid already stands on the new row here.
    savePendingText();
    const int row = currentRow();
    const bool any = row >= 0 && row < templates_.size();
    shownTyp_ = any ? templates_[row].typ : QString();
    ui.Sablona->setPlainText(any ? EditorLines(templates_[row].sablona) : QString());
    ui.Sablona->document()->setModified(false);
}

bool TfLabSablony::mayChange() {
    if (MayMaintainResultTemplates(session_))
        return true;
    session_.ui.message(Severity::Warning, QStringLiteral("Nemáte oprávnění pro tuto operaci!"));
    return false;
}

void TfLabSablony::savePendingText() {
    if (shownTyp_.isEmpty() || !ui.Sablona->document()->isModified() || !MayMaintainResultTemplates(session_))
        return;
    const QString typ = shownTyp_;
    const QString text = ui.Sablona->toPlainText();
    // The flag is cleared before the statement runs. If a message takes the focus from the memo,
    // eventFilter calls this method again, and the cleared flag ends that call without a second
    // write.
    ui.Sablona->document()->setModified(false);
    const TemplateChange saved = SaveResultTemplateText(session_, typ, text);
    if (saved == TemplateChange::Missing)
        session_.ui.message(Severity::Warning, QStringLiteral("Záznam již v databázi neexistuje."));
    if (saved == TemplateChange::Failed) {
        // Reported; the text stays in the memo to be saved again.
        ui.Sablona->document()->setModified(true);
        return;
    }
    // Keeps the list in step with the table, in the stored CR LF form, so that coming back to the
    // row shows the new text without another read.
    for (ResultTemplate& t : templates_)
        if (t.typ == typ)
            t.sablona = StoredLines(text);
}

bool TfLabSablony::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Sablona && event->type() == QEvent::FocusOut && shown_) {
        // Both are noted before the save. A flag that was set and is now clear means the text was
        // dealt with; after a failure or without the right it stays set, and the list is not read
        // again over the user's text.
        const QString typ = shownTyp_;
        const bool modified = ui.Sablona->document()->isModified();
        savePendingText();
        // The list is read again on the template just written.
        if (modified && !ui.Sablona->document()->isModified() && !typ.isEmpty())
            reopen(typ);
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfLabSablony::NbtnClick() {
    savePendingText();
    if (!mayChange())
        return;
    const auto answer = session_.ui.inputText(QString(), QStringLiteral("Zadejte název vyšetření:"));
    if (!answer)
        return;
    const QString name = ResultTemplateName(*answer);
    if (name.isEmpty())
        return;
    const TemplateChange added = AddResultTemplate(session_, name, templates_);
    if (added == TemplateChange::Exists)
        session_.ui.message(Severity::Warning, ResultTemplateExistsText(name));
    if (added == TemplateChange::Done)
        reopen(name);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfLabSablony::ZbtnClick() {
    const int row = currentRow();
    if (row < 0 || row >= templates_.size())
        return;
    // Saved even though the row may be deleted next, because answering No keeps the template.
    savePendingText();
    if (!mayChange())
        return;
    if (session_.ui.ask(QStringLiteral("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return;
    // Both names are copied before reopen replaces templates_. With A, B, C listed, deleting B
    // (row 1) goes on at C; deleting C (row 2) leaves next empty, and reopen takes row 0.
    const QString typ = templates_[row].typ;
    // On at the template that followed; after the last one, wherever the list starts.
    const QString next = row + 1 < templates_.size() ? templates_[row + 1].typ : QString();
    shownTyp_.clear();  // its text goes with it
    // Missing counts as success here: the row is gone either way, and the list has to be read
    // again.
    if (DeleteResultTemplate(session_, typ) != TemplateChange::Failed)
        reopen(next);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfLabSablony::HelpBtnClick() {
    ShowHelp(session_, kResultTemplatesHelp);
    ui.DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfLabSablony::done(int result) {
    savePendingText();
    UiFormDialog::done(result);
}

}  // namespace karmo
