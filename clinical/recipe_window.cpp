/*
 * Runs the recipe list window on recipes_, which reload reads so that row n of the list is
 * recipes_[n]. A change of row first stores the edited memos under shownId_ and then shows the new
 * recipe, which moves shownId_ on. Edits are also stored when a memo loses the focus, before the
 * buttons that add, rename, delete, print or pick do their work, and on closing. Set PickMode and
 * call FormShow before showing the window; a pick previews the recipe, books the drug line and
 * closes.
 */
#include "clinical/recipe_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>

#include "clinical/recipe_report.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/list_window.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

constexpr int kRecipesHelp = 38;

}  // namespace

TfMagistraliter::TfMagistraliter(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session) {
    // Enter picks in the list and breaks lines in the memos; Esc closes.
    setEnterKey(EnterKey::Ignored);
    names_ = new QStringListModel(this);
    ui.DBGrid1->setModel(names_);
    ui.DBGrid1->installEventFilter(this);
    for (RecipeMemo which : {RecipeMemo::Recipe, RecipeMemo::Dosage, RecipeMemo::Note})
        memo(which)->installEventFilter(this);
    // setModel gave the grid a new selection model, so this connection must follow it. At this
    // point shownId_ still names the recipe being left; showing first would overwrite its edits
    // before they are stored.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        saveChangedMemos();
        showCurrent();
    });
    connect(ui.DBGrid1, &QAbstractItemView::doubleClicked, this, &TfMagistraliter::OkBtnClick);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfMagistraliter::NbtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfMagistraliter::OBtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfMagistraliter::ZbtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfMagistraliter::TiskBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfMagistraliter::OkBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] {
        ShowHelp(session_, kRecipesHelp);
        ui.DBGrid1->setFocus();
    });
}

QPlainTextEdit* TfMagistraliter::memo(RecipeMemo which) const {
    switch (which) {
        case RecipeMemo::Recipe:
            return ui.PredpisMemo;
        case RecipeMemo::Dosage:
            return ui.DavkaMemo;
        case RecipeMemo::Note:
            break;
    }
    return ui.PoznMemo;
}

// PickMode must be set by now, since it decides whether the OK button shows. A read-only user gets
// locked memos, so typing cannot mark them as changed.
void TfMagistraliter::FormShow() {
    booked_ = false;
    ui.OkBtn->setVisible(PickMode);
    const bool write = !session_.ReadOnlyUser;
    for (QPushButton* b : {ui.Nbtn, ui.OBtn, ui.Zbtn})
        b->setEnabled(write);
    for (RecipeMemo which : {RecipeMemo::Recipe, RecipeMemo::Dosage, RecipeMemo::Note})
        memo(which)->setReadOnly(!write);
    reload(0);
    ui.DBGrid1->setFocus();
}

const Recipe* TfMagistraliter::current() const {
    const int row = ui.DBGrid1->currentIndex().row();
    return row >= 0 && row < recipes_.size() ? &recipes_[row] : nullptr;
}

// Callers store edited memos first: shownId_ is zeroed here, and saveChangedMemos drops edits
// while it is 0. A failed read leaves an empty list. An id that is not found, such as the 0 from
// FormShow, ends on the first row.
void TfMagistraliter::reload(int selectId) {
    recipes_ = ReadRecipes(session_).value_or(QList<Recipe>());
    QStringList names;
    for (const Recipe& r : recipes_)
        names.append(r.name);
    shownId_ = 0;
    {
        const QSignalBlocker quiet(ui.DBGrid1->selectionModel());
        names_->setStringList(names);
    }
    ui.StatusBar1->setText(tr(" Počet záznamů: ") + QString::number(recipes_.size()));
    locate(selectId);
    if (!current() && !recipes_.isEmpty())
        ui.DBGrid1->setCurrentIndex(names_->index(0));
    // With no row to select no signal comes, so the memos are filled or emptied here.
    showCurrent();
}

void TfMagistraliter::locate(int id) {
    for (int r = 0; r < recipes_.size(); ++r) {
        if (recipes_[r].id == id) {
            ui.DBGrid1->setCurrentIndex(names_->index(r));
            return;
        }
    }
}

void TfMagistraliter::showCurrent() {
    const Recipe* r = current();
    shownId_ = r ? r->id : 0;
    const QString texts[] = {r ? r->recipe : QString(), r ? r->dosage : QString(), r ? r->note : QString()};
    int i = 0;
    for (RecipeMemo which : {RecipeMemo::Recipe, RecipeMemo::Dosage, RecipeMemo::Note}) {
        memo(which)->setPlainText(WithLf(texts[i++]));
        // Filling a memo is not an edit; the cleared flag keeps saveChangedMemos from writing the
        // text back.
        memo(which)->document()->setModified(false);
    }
    // The search lasts while the shown name begins with it, letter case aside: with "ab" typed,
    // moving to "Abc" keeps it and moving to "Cd" clears it.
    if (r && !UpperCaseCzech(r->name).startsWith(UpperCaseCzech(search_)))
        search_.clear();
    ui.LocateT->setText(search_);
}

void TfMagistraliter::saveChangedMemos() {
    for (RecipeMemo which : {RecipeMemo::Recipe, RecipeMemo::Dosage, RecipeMemo::Note}) {
        QPlainTextEdit* edit = memo(which);
        if (!edit->document()->isModified())
            continue;
        // Cleared before the store, so that a focus change during it finds nothing left to save.
        edit->document()->setModified(false);
        if (shownId_ <= 0 || !SaveRecipeMemo(session_, shownId_, which, edit->toPlainText()))
            continue;
        // The list's copy gets the text in its stored form, so coming back to the row shows it
        // without another read.
        for (Recipe& r : recipes_) {
            if (r.id != shownId_)
                continue;
            const QString stored = WithCrLf(edit->toPlainText());
            (which == RecipeMemo::Recipe   ? r.recipe
             : which == RecipeMemo::Dosage ? r.dosage
                                           : r.note) = stored;
        }
    }
}

bool TfMagistraliter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched != ui.DBGrid1) {
        saveChangedMemos();
    } else if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                OkBtnClick();
                return true;
            case Qt::Key_Escape:
                reject();
                return true;
            default:
                break;
        }
        if (const auto text = TypeAheadText(search_, *key)) {
            typed(*text);
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

// Goes to the first name that begins with the text. Without a match the row stays, and showCurrent
// then drops the search because the current name does not begin with it. The call is also needed
// when the row did not change, as no signal would update the search label.
void TfMagistraliter::typed(const QString& text) {
    search_ = text;
    const QString wanted = UpperCaseCzech(search_);
    for (int r = 0; r < recipes_.size(); ++r) {
        if (UpperCaseCzech(recipes_[r].name).startsWith(wanted)) {
            ui.DBGrid1->setCurrentIndex(names_->index(r));
            break;
        }
    }
    showCurrent();
}

// QDialog's accept and reject both end here, and so does closing the window, so edits are stored
// whichever way the user leaves.
void TfMagistraliter::done(int result) {
    saveChangedMemos();
    UiFormDialog::done(result);
}

void TfMagistraliter::NbtnClick() {
    saveChangedMemos();
    const auto name = session_.ui.inputText(QString(), tr("Zadejte název magistraliter:"), QString());
    if (!name)
        return;
    const RecipeNameResult result = AddRecipe(session_, *name);
    // The existing recipe becomes the current row first, and the message quotes that row's name.
    // Unchanged and Failed leave the list as it is.
    if (result.outcome == RecipeNameResult::Outcome::Exists) {
        locate(result.id);
        session_.ui.message(Severity::Information, RecipeExistsMessage(current() ? current()->name : *name));
    } else if (result.outcome == RecipeNameResult::Outcome::Saved) {
        reload(result.id);
    }
    ui.DBGrid1->setFocus();
}

void TfMagistraliter::OBtnClick() {
    saveChangedMemos();
    const Recipe* r = current();
    if (!r)
        return;
    // A copy, since current() points into recipes_ and the input box runs before the id and the
    // old name are used.
    const Recipe recipe = *r;
    const auto name = session_.ui.inputText(QString(), tr("Zadejte název magistraliter:"), recipe.name);
    if (!name)
        return;
    const RecipeNameResult result = RenameRecipe(session_, recipe.id, recipe.name, *name);
    if (result.outcome == RecipeNameResult::Outcome::Exists) {
        locate(result.id);
        session_.ui.message(Severity::Information, RecipeExistsMessage(current() ? current()->name : *name));
    } else if (result.outcome == RecipeNameResult::Outcome::Saved) {
        reload(recipe.id);
    }
    ui.DBGrid1->setFocus();
}

void TfMagistraliter::ZbtnClick() {
    saveChangedMemos();
    const Recipe* r = current();
    if (!r)
        return;
    const int id = r->id;
    const int row = ui.DBGrid1->currentIndex().row();
    if (session_.ui.ask(tr("Chcete opravdu smazat vybraný záznam?"), {Answer::Yes, Answer::No},
                        Severity::Information) != Answer::Yes)
        return;
    if (!DeleteRecipe(session_, id))
        return;
    // The next recipe takes the place; after the last one the new last recipe.
    const int next = row + 1 < recipes_.size() ? recipes_[row + 1].id : 0;
    // The id of the next recipe was read from the list as it stood before the delete. Of rows 0 to
    // 2, deleting row 1 selects the old row 2, now at row 1; deleting row 2 gives 0, so reload
    // lands on row 0 and the step below moves on to row 1.
    reload(next);
    if (next == 0 && !recipes_.isEmpty())
        ui.DBGrid1->setCurrentIndex(names_->index(int(recipes_.size()) - 1));
}

void TfMagistraliter::printRecipe() {
    RecipeReport report(session_, ui.PredpisMemo->toPlainText(), ui.DavkaMemo->toPlainText());
    PreviewReport(session_, report);
}

void TfMagistraliter::TiskBtnClick() {
    saveChangedMemos();
    printRecipe();
}

void TfMagistraliter::OkBtnClick() {
    if (!PickMode || !current())
        return;
    saveChangedMemos();
    // Copied after the store, which writes the edited texts back into recipes_.
    Recipe recipe = *current();
    // The line carries the dosage as the memo shows it.
    recipe.dosage = ui.DavkaMemo->toPlainText();
    printRecipe();
    // The preview comes before the booking. When the booking fails the window stays open with
    // booked_ still false, and the pick can be repeated.
    if (!BookRecipeOnVisit(session_, recipe))
        return;
    booked_ = true;
    accept();
}

}  // namespace karmo
